#ifndef QUILLSTONE_BENCH_GSOAPPEER_HPP
#define QUILLSTONE_BENCH_GSOAPPEER_HPP

#include <memory>
#include <string>

namespace qs_bench {

// The workloads read and written by gSOAP's classes of the same schemas
// (wsdl2h and soapcpp2 -0 -C -L at build time), from and to memory. gSOAP's
// headers stay in GsoapPeer.cpp: they define the namespace table, which one
// translation unit must own.
class GsoapMessage {
public:
    ~GsoapMessage();
    GsoapMessage(const GsoapMessage&) = delete;
    GsoapMessage& operator=(const GsoapMessage&) = delete;

    // The message read into a context of its own, which owns its values.
    // Throws std::runtime_error with gSOAP's fault when it cannot.
    static std::unique_ptr<GsoapMessage> readResponse(const std::string& text);
    static std::unique_ptr<GsoapMessage> readRequest(const std::string& text);

    // Written again, with no XML declaration and no indentation, like ours.
    std::string write() const;

    struct Context;

private:
    explicit GsoapMessage(std::unique_ptr<Context> context);

    std::unique_ptr<Context> context_;
};

}  // namespace qs_bench

#endif
