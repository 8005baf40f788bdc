// framework/general/simple_type_name.h
// Readable names of C++ types. The simple name has no namespaces or template arguments
// ("Pelta::UIController" gives "UIController"): singletons name their messages and created
// objects with it, the save store its object entries. It does not cache.
//   std::string name = Pelta::SimpleTypeName<TimeController>();   // "TimeController"
//   std::string runtime = Pelta::SimpleTypeName(typeid(*shape));   // the dynamic type's name
#pragma once

#include <string>
#include <typeinfo>

namespace Pelta {

std::string SimpleTypeName(const std::type_info& type);
// The whole readable name, namespaces and template arguments included.
std::string TypeName(const std::type_info& type);

template <class T> std::string SimpleTypeName() {
    return SimpleTypeName(typeid(T));
}

} // namespace Pelta
