#include "scriptapi/ScriptApi.h"

#include <luabind/luabind.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace {

template <class Vector>
std::size_t vectorSize(const Vector& vector)
{
    return vector.size();
}

template <class Vector>
void vectorPushBack(Vector& vector, const typename Vector::value_type& value)
{
    vector.push_back(value);
}

}  // namespace

// No constructors: scripts only fill and measure vectors that native code
// hands them.
luabind::scope registerContainerBindings()
{
    using UintVector = std::vector<std::uint32_t>;
    using StringVector = std::vector<std::string>;
    return luabind::class_<UintVector>("uint_vector")
               .def("size", &vectorSize<UintVector>)
               .def("push_back", &vectorPushBack<UintVector>),
           luabind::class_<StringVector>("string_vector")
               .def("size", &vectorSize<StringVector>)
               .def("push_back", &vectorPushBack<StringVector>);
}
