#pragma once
// A path in the scene: a curve through points given in the path object's own
// coordinates, so moving or turning the object moves the whole path. Distances
// along it are in those local units ("path units").
#include <vector>

#include "platform/object/component.h"
#include "platform/spline/spline_curve.h"

namespace sortie {

class Spline_Path : public Component {
 public:
  void Set_Points(std::vector<Vec3> localPoints, bool closed);
  const Spline_Curve& Curve() const { return curve; }
  float Length() const { return curve.Length(); }
  bool Is_Closed() const { return curve.Is_Closed(); }

  // Position and unit tangent in world space at a distance along the path.
  Spline_Sample Evaluate(float distance) const;

 private:
  Spline_Curve curve;
};

}  // namespace sortie
