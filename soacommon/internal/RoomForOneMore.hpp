#ifndef QUILLSTONE_SOACOMMON_INTERNAL_ROOMFORONEMORE_HPP
#define QUILLSTONE_SOACOMMON_INTERNAL_ROOMFORONEMORE_HPP

namespace Quillstone::Soa::Common::Xml {

// Room for one more item in vector, made before anything else changes, so
// that a push_back after a step that cannot be undone cannot throw and leave
// the two half done; doubled, so that the vector does not move all it holds
// again for each item.
template <class Vector>
void makeRoomForOneMore(Vector& vector)
{
    if (vector.size() == vector.capacity()) {
        vector.reserve(2 * vector.size() + 1);
    }
}

}  // namespace Quillstone::Soa::Common::Xml

#endif
