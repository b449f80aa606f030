#pragma once
// What a clip's alpha curve drives: the colour alpha of a user-interface
// element. Images and texts implement it; the clip finds it on its target.
namespace sortie {

class Alpha_Target {
 public:
  virtual ~Alpha_Target() = default;
  virtual void Set_Alpha(float alpha) = 0;  // 0 clear .. 1 opaque
};

}  // namespace sortie
