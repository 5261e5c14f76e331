/*
 * Reads and writes the workload messages through gSOAP's generated functions, with gSOAP's
 * transport hooks redirected to memory. Each GsoapMessage owns a Context whose soap handle has its
 * user pointer on a Memory record. Reading aims that record at the input string, and writing aims
 * it at an output string. Only one of response or request is set, and write chooses its function
 * by which one is non-null. Failures become std::runtime_error carrying gSOAP's fault text.
 */
#include "GsoapPeer.hpp"

#include <cstring>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "dm.nsmap"
#include "soapH.h"

namespace qs_bench {

namespace {

// Where a reading takes its bytes from, and a writing puts them.
struct Memory {
    // The unread rest of the input; receive advances both fields together.
    const char* next = nullptr;
    std::size_t left = 0;
    // Set only for the span of a write.
    std::string* out = nullptr;
};

// Returns 0 once left reaches 0, which gSOAP takes as the end of the input.
std::size_t receive(struct soap* soap, char* buffer, std::size_t size)
{
    Memory& memory = *static_cast<Memory*>(soap->user);
    const std::size_t taken = std::min(size, memory.left);
    std::memcpy(buffer, memory.next, taken);
    memory.next += taken;
    memory.left -= taken;
    return taken;
}

int send(struct soap* soap, const char* text, std::size_t size)
{
    static_cast<Memory*>(soap->user)->out->append(text, size);
    return SOAP_OK;
}

[[noreturn]] void throwFault(struct soap* soap, const char* what)
{
    std::ostringstream message;
    message << "gSOAP cannot " << what << ": ";
    soap_stream_fault(soap, message);
    throw std::runtime_error(message.str());
}

}  // namespace

// A context, its values (which it owns: soap_destroy and soap_end free them)
// and the root value, of one of the two workload types.
struct GsoapMessage::Context {
    // UTF-8 text in std::string, as ours keeps it.
    Context() : soap(soap_new1(SOAP_C_UTFSTRING))
    {
        if (soap == nullptr) {
            throw std::bad_alloc();
        }
        soap_set_namespaces(soap, namespaces);
        // Points into this object, so a Context must stay where it was built; copying is deleted.
        soap->user = &memory;
        soap->frecv = receive;
        soap->fsend = send;
    }
    ~Context()
    {
        // Frees the deserialized objects, then gSOAP's temporary data, then the context itself.
        soap_destroy(soap);
        soap_end(soap);
        soap_free(soap);
    }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    template <class Root>
    Root* read(const std::string& text, Root* (*make)(struct soap*, int), int (*reader)(struct soap*, Root*))
    {
        memory.next = text.data();
        memory.left = text.size();
        // A count of -1 asks for a single object rather than an array.
        Root* root = make(soap, -1);  // owned by the context
        if (root == nullptr || reader(soap, root) != SOAP_OK) {
            throwFault(soap, "read the message");
        }
        return root;
    }

    struct soap* soap;
    Memory memory;
    dm__CreateFoldersResponse* response = nullptr;
    dm__CreateFoldersInput* request = nullptr;
};

GsoapMessage::GsoapMessage(std::unique_ptr<Context> context) : context_(std::move(context)) {}

GsoapMessage::~GsoapMessage() = default;

std::unique_ptr<GsoapMessage> GsoapMessage::readResponse(const std::string& text)
{
    auto context = std::make_unique<Context>();
    context->response = context->read(text, soap_new_dm__CreateFoldersResponse, soap_read_dm__CreateFoldersResponse);
    return std::unique_ptr<GsoapMessage>(new GsoapMessage(std::move(context)));
}

std::unique_ptr<GsoapMessage> GsoapMessage::readRequest(const std::string& text)
{
    auto context = std::make_unique<Context>();
    context->request = context->read(text, soap_new_dm__CreateFoldersInput, soap_read_dm__CreateFoldersInput);
    return std::unique_ptr<GsoapMessage>(new GsoapMessage(std::move(context)));
}

std::string GsoapMessage::write() const
{
    std::string text;
    struct soap* soap = context_->soap;
    // Points at the local text only while writing and is cleared afterwards, so the pointer never
    // outlives text.
    context_->memory.out = &text;
    soap->prolog = nullptr;  // no XML declaration
    const int status = context_->response != nullptr
                           ? soap_write_dm__CreateFoldersResponse(soap, context_->response)
                           : soap_write_dm__CreateFoldersInput(soap, context_->request);
    context_->memory.out = nullptr;
    if (status != SOAP_OK) {
        throwFault(soap, "write the message");
    }
    return text;
}

}  // namespace qs_bench
