// framework/general/simple_type_name.h
// The simple name of a C++ type: its own name without namespaces or template arguments
// ("Pelta::UIController" gives "UIController"), and the whole readable name. Singletons name their messages and created
// objects with it; the save store names object entries with it. It does not cache.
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
