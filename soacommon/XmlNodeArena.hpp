#ifndef QUILLSTONE_SOACOMMON_XMLNODEARENA_HPP
#define QUILLSTONE_SOACOMMON_XMLNODEARENA_HPP

#include <cstddef>
#include <memory>
#include <vector>

#include "runtime/Export.hpp"
#include "soacommon/XMLNode.hpp"

namespace Quillstone::Soa::Common::Xml {

// Owns the nodes of one document. Nodes are made in blocks, so a document
// costs a few large allocations rather than one per element, and a node never
// moves once made: the tree's pointers stay valid. Freeing walks the blocks
// in a loop, so a tree of any depth is freed without recursion.
class QSCORESCHEMAS_EXPORT XmlNodeArena {
public:
    XmlNodeArena();
    XmlNodeArena(const XmlNodeArena&) = delete;
    XmlNodeArena& operator=(const XmlNodeArena&) = delete;
    ~XmlNodeArena();

    // A new default node, owned by the arena.
    XMLNode& newNode();

    // How many nodes were made.
    std::size_t size() const { return size_; }
    // The first node made; the arena must not be empty.
    XMLNode& front() { return blocks_.front()[0]; }
    const XMLNode& front() const { return blocks_.front()[0]; }

private:
    std::vector<std::unique_ptr<XMLNode[]>> blocks_;
    std::size_t lastBlockCapacity_;
    std::size_t lastBlockUsed_;
    std::size_t size_;
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
