// framework/static/extensions/vector_extensions.h
// One-component edits of a Vector3. The SetNew/AddNew forms return a new vector and leave the
// argument alone; the Set/Add forms change the caller's vector in place. There is no SetNewZ.
//   transform.SetPosition(VectorExtensions::SetNewY(transform.position(), 0.f));
#pragma once

#include "engine/vector3.h"

namespace Pelta::VectorExtensions {

inline engine::Vector3 SetNewX(engine::Vector3 vector, float x) {
    return {x, vector.y, vector.z};
}
inline engine::Vector3 SetNewY(engine::Vector3 vector, float y) {
    return {vector.x, y, vector.z};
}
inline engine::Vector3 AddNewX(engine::Vector3 vector, float x) {
    return {vector.x + x, vector.y, vector.z};
}
inline engine::Vector3 AddNewY(engine::Vector3 vector, float y) {
    return {vector.x, vector.y + y, vector.z};
}
inline engine::Vector3 AddNewZ(engine::Vector3 vector, float z) {
    return {vector.x, vector.y, vector.z + z};
}

inline void SetX(engine::Vector3& vector, float x) {
    vector.x = x;
}
inline void SetY(engine::Vector3& vector, float y) {
    vector.y = y;
}
inline void SetZ(engine::Vector3& vector, float z) {
    vector.z = z;
}
inline void AddX(engine::Vector3& vector, float x) {
    vector.x += x;
}
inline void AddY(engine::Vector3& vector, float y) {
    vector.y += y;
}
inline void AddZ(engine::Vector3& vector, float z) {
    vector.z += z;
}

} // namespace Pelta::VectorExtensions
