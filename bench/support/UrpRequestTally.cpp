#include "UrpRequestTally.h"

#include <rtl/ustring.hxx>
#include <typelib/typedescription.h>

namespace quvena::bench {

// Reads the remote protocol's big-endian numbers and strings, stopping at the end.
struct UrpRequestTally::Reader {
    const unsigned char* data;
    size_t size;
    size_t at = 0;
    bool ok = true;

    unsigned read8() {
        if (at >= size) {
            ok = false;
            return 0;
        }
        return data[at++];
    }
    unsigned read16() { return read8() << 8 | read8(); }
    unsigned long read32() { return (unsigned long)read16() << 16 | read16(); }
    std::string readString() {
        unsigned long length = read8();
        if (length == 0xFF)
            length = read32();
        if (!ok || at + length > size) {
            ok = false;
            return {};
        }
        std::string text(reinterpret_cast<const char*>(data + at), length);
        at += length;
        return text;
    }
};

namespace {

// Type classes up to ANY are sent without a cache entry.
constexpr unsigned kLastSimpleTypeClass = 14;

} // namespace

// A type as the protocol sends it: its class, then for all but the simple ones a cache index,
// with the name when the index is new. The cache is shared by headers and arguments.
std::string UrpRequestTally::readType(Reader& in) {
    const unsigned flags = in.read8();
    if ((flags & 0x7F) <= kLastSimpleTypeClass)
        return {};
    const unsigned index = in.read16();
    if (!(flags & 0x80))
        return index < m_types.size() ? m_types[index] : std::string();
    std::string name = in.readString();
    if (index < m_types.size())
        m_types[index] = name;
    return name;
}

void UrpRequestTally::addBlock(const unsigned char* data, size_t size, std::map<std::string, long>& counts) {
    Reader in{data, size};
    const unsigned flags = in.read8();
    unsigned functionId = 0;
    bool newType = false;
    bool newOid = false;
    bool newTid = false;
    if (flags & 0x80) {
        if (!(flags & 0x40)) {
            ++counts["(a reply to the office)"];
            return;
        }
        newType = flags & 0x20;
        newOid = flags & 0x10;
        newTid = flags & 0x08;
        if (flags & 0x01)
            in.read8();
        functionId = (flags & 0x04) ? in.read16() : in.read8();
    } else {
        functionId = (flags & 0x40) ? ((flags & 0x3F) << 8 | in.read8()) : flags & 0x3F;
    }
    if (newType)
        m_lastType = readType(in);
    if (newOid) {
        in.readString();
        in.read16();
    }
    if (newTid) {
        in.readString(); // a byte sequence, sent as a string is
        in.read16();
    }
    // queryInterface names the asked type in its argument, where it enters the cache.
    if (functionId == 0)
        readType(in);
    ++counts[in.ok ? methodName(m_lastType, functionId) : std::string("(unreadable)")];
}

std::string UrpRequestTally::methodName(const std::string& interfaceName, unsigned functionId) const {
    const rtl::OUString name = rtl::OUString::createFromAscii(interfaceName.c_str());
    typelib_TypeDescription* description = nullptr;
    typelib_typedescription_getByName(&description, name.pData);
    std::string method = interfaceName + "#" + std::to_string(functionId);
    if (description && description->eTypeClass == typelib_TypeClass_INTERFACE) {
        if (!description->bComplete)
            typelib_typedescription_complete(&description);
        const auto* interface = reinterpret_cast<typelib_InterfaceTypeDescription*>(description);
        if (functionId < unsigned(interface->nMapFunctionIndexToMemberIndex)) {
            const sal_Int32 member = interface->pMapFunctionIndexToMemberIndex[functionId];
            const rtl::OUString memberName(interface->ppAllMembers[member]->pTypeName);
            method = memberName.toUtf8().getStr();
            method = method.substr(0, method.find(":@")); // the path through the base interfaces
            if (interface->ppAllMembers[member]->eTypeClass == typelib_TypeClass_INTERFACE_ATTRIBUTE)
                method +=
                    interface->pMapMemberIndexToFunctionIndex[member] == sal_Int32(functionId) ? " (get)" : " (set)";
        }
    }
    if (description)
        typelib_typedescription_release(description);
    return method;
}

} // namespace quvena::bench
