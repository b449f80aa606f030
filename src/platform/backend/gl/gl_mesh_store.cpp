/*
 * Packs meshes one after another into a shared vertex buffer and a shared index buffer.
 * Find_Or_Add looks a mesh up by id and shading; on a miss it converts the mesh if needed, makes
 * room through Grow, appends the data and remembers the index range. Grow may replace either
 * buffer and then raises the generation, which tells users to call Attach_To_Bound_Vertex_Array
 * again.
 */
#include "platform/backend/gl/gl_mesh_store.h"

#include <algorithm>
#include <vector>

namespace sortie::gl {
namespace {

// Adding 0.5 rounds to the nearest step instead of down: 0.5 becomes 128, and values outside 0 to
// 1 are clamped first.
uint8_t To_Byte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// A mesh whose every triangle has vertices of its own is already flat.
bool Is_Flat(const Mesh& mesh) {
  if (mesh.positions.size() != mesh.indices.size()) return false;
  for (size_t i = 0; i < mesh.indices.size(); ++i)
    if (mesh.indices[i] != i) return false;
  return true;
}

// Copies a buffer into a bigger one: meshes already uploaded keep their place.
// WebGL fixes what a buffer holds at its first binding, and one first bound
// as a copy target can never hold indices, so the new buffer is first bound
// as what it is (`kind`). Binding indices changes the bound vertex array's,
// so none is bound meanwhile.
GLuint Grown_Buffer(GLuint old, size_t oldBytes, size_t newBytes, GLenum kind) {
  GLuint grown = 0;
  glGenBuffers(1, &grown);
  GLint vertexArray = 0;
  if (kind == GL_ELEMENT_ARRAY_BUFFER) {
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
    glBindVertexArray(0);
  }
  glBindBuffer(kind, grown);
  glBufferData(kind, GLsizeiptr(newBytes), nullptr, GL_STATIC_DRAW);
  // Nothing is copied for the very first buffer or for a store that was just cleared.
  if (old && oldBytes) {
    glBindBuffer(GL_COPY_READ_BUFFER, old);
    glCopyBufferSubData(GL_COPY_READ_BUFFER, kind, 0, 0, GLsizeiptr(oldBytes));
  }
  if (kind == GL_ELEMENT_ARRAY_BUFFER) glBindVertexArray(GLuint(vertexArray));
  if (old) glDeleteBuffers(1, &old);
  return grown;
}

}  // namespace

Gl_Mesh_Store::Gl_Mesh_Store() { Grow(1 << 16, 1 << 17); }

Gl_Mesh_Store::~Gl_Mesh_Store() {
  glDeleteBuffers(1, &vertexBuffer);
  glDeleteBuffers(1, &indexBuffer);
}

// Takes the totals needed, not the amounts to add. Capacity at least doubles, so repeated small
// additions rarely copy: needing 70000 vertices with room for 65536 makes room for 131072.
void Gl_Mesh_Store::Grow(size_t vertices, size_t indices) {
  if (vertices > vertexCapacity) {
    const size_t capacity = std::max(vertices, vertexCapacity * 2);
    vertexBuffer = Grown_Buffer(vertexBuffer, vertexCount * sizeof(Vertex), capacity * sizeof(Vertex), GL_ARRAY_BUFFER);
    vertexCapacity = capacity;
    ++generation;
  }
  if (indices > indexCapacity) {
    const size_t capacity = std::max(indices, indexCapacity * 2);
    indexBuffer = Grown_Buffer(indexBuffer, indexCount * 4, capacity * 4, GL_ELEMENT_ARRAY_BUFFER);
    indexCapacity = capacity;
    ++generation;
  }
}

Gl_Mesh_Store::Range Gl_Mesh_Store::Find_Or_Add(const Mesh& source, Shading shading) {
  // The two shadings of one mesh are separate entries: id 5 is key 10 when flat and 11 when
  // smooth.
  const uint64_t key = source.Id() * 2 + (shading == Shading::Smooth ? 1 : 0);
  if (auto it = ranges.find(key); it != ranges.end()) return it->second;

  const bool flat = Is_Flat(source);
  Mesh converted;
  const Mesh* mesh = &source;
  if (shading == Shading::Flat && !flat) {
    converted = Flattened(source);
    mesh = &converted;
  } else if (shading == Shading::Smooth && flat) {
    converted = Welded(source);
    mesh = &converted;
  }

  // Must come before the writes below, since it can replace the buffers they go to.
  Grow(vertexCount + mesh->positions.size(), indexCount + mesh->indices.size());

  std::vector<Vertex> vertices(mesh->positions.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vec3 p = mesh->positions[i], n = mesh->normals[i];
    const Vec4 c = mesh->colours[i];
    vertices[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {To_Byte(c.x), To_Byte(c.y), To_Byte(c.z), To_Byte(c.w)}};
  }
  std::vector<uint32_t> indices(mesh->indices.size());
  // Indices are made absolute because ES 3.0 draws take no base vertex: index 2 of a mesh placed
  // after 300 vertices is stored as 302.
  for (size_t i = 0; i < indices.size(); ++i) indices[i] = mesh->indices[i] + uint32_t(vertexCount);

  // The copy target belongs to no vertex array, so these uploads leave the index binding of
  // whichever one is bound alone.
  glBindBuffer(GL_COPY_WRITE_BUFFER, vertexBuffer);
  glBufferSubData(GL_COPY_WRITE_BUFFER, GLintptr(vertexCount * sizeof(Vertex)), GLsizeiptr(vertices.size() * sizeof(Vertex)),
                  vertices.data());
  glBindBuffer(GL_COPY_WRITE_BUFFER, indexBuffer);
  glBufferSubData(GL_COPY_WRITE_BUFFER, GLintptr(indexCount * 4), GLsizeiptr(indices.size() * 4), indices.data());

  const Range range{uint32_t(indexCount), uint32_t(indices.size())};
  vertexCount += vertices.size();
  indexCount += indices.size();
  ranges.emplace(key, range);
  return range;
}

// Each attribute pointer captures the buffer bound to GL_ARRAY_BUFFER at that moment, and the
// index buffer binding is part of the vertex array itself. The vertex buffer stays bound
// afterwards, so a caller with attributes in another buffer must bind that one next.
void Gl_Mesh_Store::Attach_To_Bound_Vertex_Array() const {
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  glEnableVertexAttribArray(kModel_Position);
  glVertexAttribPointer(kModel_Position, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, position));
  glEnableVertexAttribArray(kModel_Normal);
  glVertexAttribPointer(kModel_Normal, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, normal));
  glEnableVertexAttribArray(kModel_Colour);
  glVertexAttribPointer(kModel_Colour, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), (void*)offsetof(Vertex, colour));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
}

// The buffers and their capacity stay, so the generation does not change and vertex arrays remain
// attached. Ranges handed out earlier become invalid, because the next meshes overwrite their
// data.
void Gl_Mesh_Store::Clear() {
  ranges.clear();
  vertexCount = 0;
  indexCount = 0;
}

}  // namespace sortie::gl
