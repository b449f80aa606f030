/*
 * Checks a TrueType file held in memory before anything is drawn from it, then answers glyph and
 * kerning look-ups straight from its bytes. Check walks from the table directory to the character
 * map and on to each glyph's outline, and stops at the first problem, returned as text; an empty
 * string means accepted. On the way it records the table positions, the chosen character map and
 * the glyph count, which Glyph_Index and Kerning rely on, so a successful Check has to come first.
 * Reads go through a Reader that turns an out-of-range access into zero and a cleared flag.
 */
#include "platform/ui/font_file.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstring>

namespace sortie {
namespace {

// Packs the letters with the first in the top byte, the order U32 reads them in, so a tag in the
// file compares as one number.
constexpr uint32_t Tag(const char* t) {
  return uint32_t(uint8_t(t[0])) << 24 | uint32_t(uint8_t(t[1])) << 16 | uint32_t(uint8_t(t[2])) << 8 | uint8_t(t[3]);
}

// Nesting of composite glyphs, and the points one glyph may unfold to: far
// beyond any real font, small enough that no glyph costs a long frame.
constexpr int kMax_Composite_Depth = 8;
constexpr uint32_t kMax_Unfolded_Points = 1u << 16;

}  // namespace

// A read past the end gives 0 and clears ok, which no read sets again. Callers can therefore do
// several reads and test ok once, before they trust the values.
uint32_t Font_File::Reader::U8(size_t at) {
  if (at >= range.size()) return ok = false, 0;
  return range[at];
}
// The position is compared with the size first, so the subtraction cannot wrap, as adding 2 to a
// huge position could.
uint32_t Font_File::Reader::U16(size_t at) {
  if (at > range.size() || range.size() - at < 2) return ok = false, 0;
  return uint32_t(range[at]) << 8 | range[at + 1];
}
// The cast to 16 bits brings the sign back: 0xFFFE reads as -2.
int32_t Font_File::Reader::S16(size_t at) { return int16_t(uint16_t(U16(at))); }
uint32_t Font_File::Reader::U32(size_t at) {
  if (at > range.size() || range.size() - at < 4) return ok = false, 0;
  return uint32_t(range[at]) << 24 | uint32_t(range[at + 1]) << 16 | uint32_t(range[at + 2]) << 8 | range[at + 3];
}

// Positions in the result count from the table's start, and a read beyond the table fails even
// where the file goes on. The span needs the table to lie inside the file, which Check_Font
// establishes for all directory records before it looks any up.
Font_File::Reader Font_File::In(const Table& t) const { return Reader{data.subspan(t.offset, t.length)}; }

// The directory has a 12-byte header and then 16-byte records, with the tag first, the offset at 8
// and the length at 12.
Font_File::Table Font_File::Find(uint32_t at, const char* tag) const {
  // The first record of a tag counts, as in the rasteriser.
  Reader r{data};
  const uint32_t count = r.U16(at + 4);
  for (uint32_t i = 0; i < count; ++i) {
    const size_t record = at + 12 + size_t(i) * 16;
    if (r.U32(record) == Tag(tag)) return {r.U32(record + 8), r.U32(record + 12), true};
  }
  return {};
}

// Only a view of the bytes is kept, so the caller must keep them alive and unchanged as long as
// this object is used.
std::string Font_File::Check(std::span<const unsigned char> file) {
  data = file;
  if (data.size() < 12) return "it is too short to be a font";
  Reader r{data};
  const uint32_t version = r.U32(0);
  // In a collection only the first font is used. Its table offsets still count from the start of
  // the file, so just the directory position is passed on.
  if (version == Tag("ttcf")) {
    if (r.U32(8) == 0) return "the font collection is empty";
    const uint32_t first = r.U32(12);
    if (!r.ok || first >= data.size() || data.size() - first < 12) return "the font collection points past the end";
    if (Reader{data}.U32(first) == Tag("ttcf")) return "the font collection points at itself";
    return Check_Font(first);
  }
  return Check_Font(0);
}

std::string Font_File::Check_Font(uint32_t at) {
  fontOffset = at;
  Reader r{data};
  const uint32_t version = r.U32(at);
  if (version == Tag("OTTO")) return "it has PostScript outlines, not TrueType ones";
  if (version != 0x00010000u && version != Tag("true")) return "it does not start like a TrueType font";
  const uint32_t count = r.U16(at + 4);
  if (size_t(at) + 12 + size_t(count) * 16 > data.size()) return "its table directory runs past the end";
  for (uint32_t i = 0; i < count; ++i) {
    const size_t record = at + 12 + size_t(i) * 16;
    // Held in 64 bits, because two 32-bit values can add up to more than 32 bits and would wrap to
    // a small sum that passes.
    const uint64_t offset = r.U32(record + 8), length = r.U32(record + 12);
    if (offset + length > data.size()) return "a table runs past the end of the file";
  }
  struct Required {
    const char* tag;
    Table& table;
    uint32_t minimum;
  } required[] = {{"cmap", cmap, 4}, {"head", head, 54}, {"hhea", hhea, 36}, {"hmtx", hmtx, 0},
                  {"loca", loca, 0}, {"glyf", glyf, 0}, {"maxp", maxp, 6}};
  // The minimum lengths cover the fixed fields read below, such as the 16-bit value at 50 in a
  // 54-byte head, so those reads need no test of ok. Tables with minimum 0 have a size that
  // depends on the glyph count and are measured once it is known.
  for (Required& q : required) {
    q.table = Find(at, q.tag);
    if (!q.table.found || q.table.offset == 0) return std::string("it has no '") + q.tag + "' table";
    if (q.table.length < q.minimum) return std::string("its '") + q.tag + "' table is cut short";
  }
  kern = Find(at, "kern");

  Reader h = In(head);
  const uint32_t unitsPerEm = h.U16(18);
  if (unitsPerEm < 16 || unitsPerEm > 16384) return "its units per em are out of range";
  const int32_t locaFormat = h.S16(50);
  if (locaFormat != 0 && locaFormat != 1) return "its glyph index format is unknown";
  longLoca = locaFormat == 1;
  numGlyphs = int(In(maxp).U16(4));
  if (numGlyphs < 1) return "it has no glyphs";
  const uint32_t longMetrics = In(hhea).U16(34);
  if (longMetrics < 1 || longMetrics > uint32_t(numGlyphs)) return "its count of glyph metrics is out of range";
  // The first longMetrics glyphs take 4 bytes each and the rest 2: 100 glyphs with 90 long metrics
  // need 360 + 20 = 380 bytes.
  if (hmtx.length < 4u * longMetrics + 2u * (uint32_t(numGlyphs) - longMetrics)) return "its glyph metrics are cut short";

  if (std::string e = Check_Cmap(); !e.empty()) return e;
  return Check_Glyphs();
}

std::string Font_File::Check_Cmap() {
  Reader c = In(cmap);
  const uint32_t count = c.U16(2);
  if (4 + size_t(count) * 8 > cmap.length) return "its character map directory is cut short";
  // The same choice the rasteriser makes: the last Unicode map listed.
  charMap = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const size_t record = 4 + size_t(i) * 8;
    const uint32_t platform = c.U16(record), encoding = c.U16(record + 2);
    if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) charMap = c.U32(record + 4);
  }
  // Zero doubles as "none found": a map at offset 0 would lie on top of the directory itself.
  if (charMap == 0 || charMap >= cmap.length) return "it has no Unicode character map";
  charMapFormat = c.U16(charMap);
  if (!c.ok) return "its character map is cut short";
  if (charMapFormat != 0 && charMapFormat != 4 && charMapFormat != 6 && charMapFormat != 12 && charMapFormat != 13)
    return "its character map has a format this game does not read";
  return {};
}

// The index needs one entry more than there are glyphs, since a glyph ends where the next begins.
// The short form stores half the byte offset, so 150 means byte 300.
std::string Font_File::Check_Glyphs() {
  const size_t entry = longLoca ? 4 : 2;
  if (loca.length / entry < size_t(numGlyphs) + 1) return "its glyph index is cut short";
  Reader l = In(loca);
  uint64_t previous = 0;
  for (int g = 0; g <= numGlyphs; ++g) {
    const uint64_t at = longLoca ? l.U32(size_t(g) * 4) : uint64_t(l.U16(size_t(g) * 2)) * 2;
    // Offsets that never fall and stay inside the table let Check_Glyph subtract begin from end
    // and cut out the span without testing again.
    if (at < previous || at > glyf.length) return "its glyph index points outside the glyphs";
    previous = at;
  }
  // A state is 0 for not yet checked, 1 for being checked and 2 for done. A part reached early
  // through a composite is already 2 when this loop gets to it, so its outline is not read twice.
  glyphState.assign(size_t(numGlyphs), 0);
  glyphPoints.assign(size_t(numGlyphs), 0);
  glyphBoxes.assign(size_t(numGlyphs) * 4, 0);
  for (int g = 0; g < numGlyphs; ++g)
    if (std::string e = Check_Glyph(g, 0); !e.empty()) return "glyph " + std::to_string(g) + " " + e;
  return {};
}

// Callers pass values that already fit 16 bits, so narrowing the result to 32 loses nothing.
void Font_File::Glyph_Box::Include(int64_t x, int64_t y) {
  xMin = int32_t(std::min<int64_t>(xMin, x));
  yMin = int32_t(std::min<int64_t>(yMin, y));
  xMax = int32_t(std::max<int64_t>(xMax, x));
  yMax = int32_t(std::max<int64_t>(yMax, y));
}

// Reads the outline the way the rasteriser will, with every read checked,
// and keeps the glyph's drawn box and unfolded point count for the
// composites that use it.
std::string Font_File::Check_Glyph(int glyph, int depth) {
  // This reference is held across the recursion through Check_Composite, so glyphState must not be
  // resized while glyphs are being checked.
  uint8_t& state = glyphState[size_t(glyph)];
  if (state == 2) return {};
  // Still in progress further up the call chain: glyph A uses B and B uses A again. Without this
  // the recursion would go round in circles.
  if (state == 1) return "is made of itself";
  if (depth > kMax_Composite_Depth) return "nests its parts too deeply";
  state = 1;
  Reader l = In(loca);
  const uint32_t begin = longLoca ? l.U32(size_t(glyph) * 4) : l.U16(size_t(glyph) * 2) * 2;
  const uint32_t end = longLoca ? l.U32(size_t(glyph) * 4 + 4) : l.U16(size_t(glyph) * 2 + 2) * 2;
  if (begin == end) {  // an empty glyph (a space)
    state = 2;
    return {};
  }
  Reader g{data.subspan(glyf.offset + begin, end - begin)};
  if (g.range.size() < 10) return "is cut short";
  // The sign picks the kind of glyph: positive is a plain outline, negative a composite. Zero
  // contours leave no points, and the box test is skipped.
  const int32_t contours = g.S16(0);
  const Glyph_Box header{g.S16(2), g.S16(4), g.S16(6), g.S16(8)};
  uint32_t points = 0;
  Glyph_Box drawn;
  if (contours > 0) {
    if (std::string e = Check_Simple_Outline(g, contours, points, drawn); !e.empty()) return e;
  } else if (contours < 0) {
    if (std::string e = Check_Composite(g, depth, points, drawn); !e.empty()) return e;
  }
  // Every point inside the glyph's own box (a unit of slack for rounded
  // parts), so the rasteriser never draws outside the bitmap it sizes.
  if (points > 0) {
    // With a header xMin of 10, a point at 8 passes and one at 7 does not.
    constexpr int32_t kSlack = 2;
    if (drawn.xMin < header.xMin - kSlack || drawn.yMin < header.yMin - kSlack || drawn.xMax > header.xMax + kSlack ||
        drawn.yMax > header.yMax + kSlack)
      return "draws outside its own box";
    int32_t* box = &glyphBoxes[size_t(glyph) * 4];
    box[0] = drawn.xMin, box[1] = drawn.yMin, box[2] = drawn.xMax, box[3] = drawn.yMax;
  }
  glyphPoints[size_t(glyph)] = points;
  state = 2;
  return {};
}

// The contour ends, instructions, flags and coordinates of a plain outline.
std::string Font_File::Check_Simple_Outline(Reader& g, int32_t contours, uint32_t& points, Glyph_Box& drawn) {
  uint32_t last = 0;
  for (int32_t i = 0; i < contours; ++i) {
    const uint32_t endPoint = g.U16(10 + size_t(i) * 2);
    // Rising ends make the last one the highest point number. Ends of 3 and 7 describe two
    // contours and 8 points in all.
    if (i > 0 && endPoint <= last) return "has contours out of order";
    last = endPoint;
  }
  points = last + 1;
  size_t at = 10 + size_t(contours) * 2;
  at += 2 + g.U16(at);  // the instructions
  // The scratch vectors are shared between glyphs to spare allocations. That works because a plain
  // outline does not call back into the checks while using them.
  std::vector<uint8_t>& flags = scratchFlags;
  flags.clear();
  while (flags.size() < points && g.ok) {
    const uint8_t flag = uint8_t(g.U8(at++));
    // Bit 8 says a repeat count follows: a flag with count 3 covers 4 points. Repeats beyond the
    // last point are dropped.
    uint32_t repeat = (flag & 8) ? g.U8(at++) : 0;
    flags.push_back(flag);
    while (repeat-- > 0 && flags.size() < points) flags.push_back(flag);
  }
  std::vector<int32_t>& xs = scratchXs;
  xs.assign(points, 0);
  int32_t x = 0;
  for (uint32_t i = 0; i < points && g.ok; ++i) {
    const uint8_t f = flags[i];
    // Bit 2 means a one-byte step whose sign is bit 16. Without bit 2, bit 16 means x stays the
    // same and takes no bytes; otherwise a signed 16-bit step follows.
    if (f & 2) {
      x += (f & 16) ? int32_t(g.U8(at)) : -int32_t(g.U8(at));
      at += 1;
    } else if (!(f & 16)) {
      x += g.S16(at);
      at += 2;
    }
    xs[i] = x;
  }
  // The file lists all x steps before the first y step, which is why the xs are kept until here.
  // Bits 4 and 32 do for y what 2 and 16 do for x.
  int32_t y = 0;
  for (uint32_t i = 0; i < points && g.ok; ++i) {
    const uint8_t f = flags[i];
    if (f & 4) {
      y += (f & 32) ? int32_t(g.U8(at)) : -int32_t(g.U8(at));
      at += 1;
    } else if (!(f & 32)) {
      y += g.S16(at);
      at += 2;
    }
    drawn.Include(int16_t(xs[i]), int16_t(y));  // the rasteriser keeps 16 bits
  }
  return g.ok ? std::string() : "is cut short";
}

// The parts of a composite glyph, each checked first (no cycles), moved by
// their offsets and scales as the rasteriser will move them.
std::string Font_File::Check_Composite(Reader& g, int depth, uint32_t& points, Glyph_Box& drawn) {
  size_t at = 10;
  for (bool more = true; more;) {
    const uint32_t flags = g.U16(at), part = g.U16(at + 2);
    at += 4;
    if (!g.ok) return "is cut short";
    if (!(flags & 2)) return "places a part by matching points, which this game does not draw";
    if (part >= uint32_t(numGlyphs)) return "uses a glyph that does not exist";
    // The first four numbers are the scale matrix, starting as no change, and the last two are the
    // offset.
    float m[6] = {1, 0, 0, 1, 0, 0};
    if (flags & 1) {
      m[4] = float(g.S16(at)), m[5] = float(g.S16(at + 2));
      at += 4;
    } else {
      m[4] = float(int8_t(g.U8(at))), m[5] = float(int8_t(g.U8(at + 1)));
      at += 2;
    }
    if (flags & 8) {
      // Scales are stored in 1/16384ths, so 8192 means 0.5.
      m[0] = m[3] = float(g.S16(at)) / 16384.0f;
      at += 2;
    } else if (flags & 64) {
      m[0] = float(g.S16(at)) / 16384.0f, m[3] = float(g.S16(at + 2)) / 16384.0f;
      at += 4;
    } else if (flags & 128) {
      for (int i = 0; i < 4; ++i) m[i] = float(g.S16(at + size_t(i) * 2)) / 16384.0f;
      at += 8;
    }
    more = (flags & 32) != 0;
    if (!g.ok) return "is cut short";
    // The part has to be checked before its point count and box are read, because that check is
    // what fills them in.
    if (std::string e = Check_Glyph(int(part), depth + 1); !e.empty()) return e;
    points += glyphPoints[size_t(part)];
    if (points > kMax_Unfolded_Points) return "unfolds to too many points";
    // An empty part's stored box is all zeros; taking it in would stretch the drawn box to a point
    // where nothing is drawn.
    if (glyphPoints[size_t(part)] == 0) continue;
    // The part's corners as the rasteriser moves them; they must stay in
    // its 16-bit coordinates.
    const int32_t* p = &glyphBoxes[size_t(part) * 4];
    // The lengths multiply the whole sum, offset included. With a scale of 0.5, an x offset of 100
    // and a corner at 200, tx is 0.5 * (100 + 100) = 100.
    const float sx = std::sqrt(m[0] * m[0] + m[1] * m[1]), sy = std::sqrt(m[2] * m[2] + m[3] * m[3]);
    // Bit 0 of the corner picks the left or right edge, bit 1 the bottom or top. All four are
    // needed, since a turned or mirrored part can have its extremes at any of them.
    for (int corner = 0; corner < 4; ++corner) {
      const float cx = float(p[corner & 1 ? 2 : 0]), cy = float(p[corner & 2 ? 3 : 1]);
      const float tx = sx * (m[0] * cx + m[2] * cy + m[4]), ty = sy * (m[1] * cx + m[3] * cy + m[5]);
      if (!(std::abs(tx) <= 32767.0f && std::abs(ty) <= 32767.0f)) return "moves a part out of range";
      drawn.Include(int64_t(tx), int64_t(ty));
    }
  }
  return {};
}

// Gives 0 for a code point the map lacks and also for a failed read, so damage met here looks like
// a missing glyph.
int Font_File::Glyph_Index(char32_t c) const {
  Reader r = In(cmap);
  const size_t s = charMap;
  uint32_t glyph = 0;
  switch (charMapFormat) {
    case 0: {
      const uint32_t length = r.U16(s + 2);
      // The length includes the 6-byte header, so a table of 262 bytes reaches code 255.
      if (c + 6 < length && c < 256) glyph = r.U8(s + 6 + c);
      break;
    }
    case 6: {
      const uint32_t first = r.U16(s + 6), count = r.U16(s + 8);
      // The first comparison keeps the unsigned subtraction from wrapping for codes below the
      // range.
      if (c >= first && c - first < count) glyph = r.U16(s + 10 + size_t(c - first) * 2);
      break;
    }
    case 4: {
      if (c > 0xFFFF) return 0;
      const uint32_t segments = r.U16(s + 6) / 2;
      // Four parallel arrays follow each other, with 2 spare bytes after the ends. For 3 segments
      // they begin at 14, 22, 28 and 34 bytes past s.
      const size_t ends = s + 14, starts = ends + size_t(segments) * 2 + 2;
      const size_t deltas = starts + size_t(segments) * 2, rangeOffsets = deltas + size_t(segments) * 2;
      // The first segment whose end is at or past the code point.
      uint32_t lo = 0, hi = segments;
      while (lo < hi && r.ok) {
        const uint32_t mid = (lo + hi) / 2;
        if (r.U16(ends + size_t(mid) * 2) < c) lo = mid + 1; else hi = mid;
      }
      if (lo >= segments) return 0;
      const uint32_t start = r.U16(starts + size_t(lo) * 2);
      // The segment found only ends at or after the code point; one that also starts after it
      // means the code lies in a gap.
      if (c < start) return 0;
      const uint32_t delta = r.U16(deltas + size_t(lo) * 2);
      const size_t rangeOffset = rangeOffsets + size_t(lo) * 2;
      const uint32_t offset = r.U16(rangeOffset);
      if (offset == 0) {
        // The addition wraps at 16 bits, which is how a delta goes downwards: 65 + 65476 = 65541,
        // which becomes glyph 5.
        glyph = (c + delta) & 0xFFFF;
      } else {
        // The offset counts from the position of its own entry, not from the start of the table. A
        // stored 0 means no glyph and must stay 0, so the delta is left off.
        glyph = r.U16(rangeOffset + offset + size_t(c - start) * 2);
        if (glyph != 0) glyph = (glyph + delta) & 0xFFFF;
      }
      break;
    }
    case 12:
    case 13: {
      const uint32_t groups = r.U32(s + 12);
      // The groups are measured against the table once here: 16 bytes of header and 12 a group.
      // The subtraction cannot wrap, because Check_Cmap put the map's start inside the table.
      if (!r.ok || (uint64_t(groups) * 12 + 16 > cmap.length - s)) return 0;
      uint32_t lo = 0, hi = groups;
      while (lo < hi) {
        const uint32_t mid = lo + (hi - lo) / 2;
        const size_t group = s + 16 + size_t(mid) * 12;
        const uint32_t first = r.U32(group), last = r.U32(group + 4);
        if (c < first) {
          hi = mid;
        } else if (c > last) {
          lo = mid + 1;
        } else {
          const uint32_t startGlyph = r.U32(group + 8);
          // Format 12 counts up through the group, format 13 gives the whole group one glyph. For
          // codes 48 to 57 starting at glyph 17, code 51 gives 20 in format 12 and 17 in format
          // 13.
          glyph = charMapFormat == 12 ? startGlyph + (c - first) : startGlyph;
          break;
        }
      }
      break;
    }
    default:
      return 0;
  }
  // A map may name glyphs the font does not have. Turning those into 0 keeps the result below
  // numGlyphs.
  if (!r.ok || glyph >= uint32_t(numGlyphs)) return 0;
  return int(glyph);
}

// Returns the adjustment in font units, or 0 when the pair is not listed.
int Font_File::Kerning(int left, int right) const {
  if (!kern.found) return 0;
  // The first subtable, horizontal pairs (format 0) only.
  Reader r = In(kern);
  if (r.U16(2) < 1 || r.U16(8) != 1) return 0;
  const uint32_t pairs = r.U16(10);
  // Left glyph in the high half, right in the low half, as the file stores them, so one comparison
  // orders by left and then by right. Glyphs 3 and 5 make 0x00030005.
  const uint32_t wanted = uint32_t(left) << 16 | uint32_t(right);
  uint32_t lo = 0, hi = pairs;
  // Check only makes sure that this table lies inside the file, not that its pairs fit in it. The
  // test of ok ends the search once a read falls outside, and the result is then 0.
  while (lo < hi && r.ok) {
    const uint32_t mid = (lo + hi) / 2;
    const size_t at = 18 + size_t(mid) * 6;
    const uint32_t pair = r.U32(at);
    if (pair < wanted) {
      lo = mid + 1;
    } else if (pair > wanted) {
      hi = mid;
    } else {
      const int32_t value = r.S16(at + 4);
      return r.ok ? value : 0;
    }
  }
  return 0;
}

}  // namespace sortie
