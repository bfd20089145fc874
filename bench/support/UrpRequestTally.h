#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace quvena::bench {

// Names the calls in the messages a client sends to the office on one connection: each block
// of the remote protocol carries one message, whose header names the interface (or repeats
// the connection's last one) and the method's number in it. Counts the calls by method
// ("com.sun.star.table.XCell::getFormula") into `counts`, so a benchmark can say where its
// messages go.
class UrpRequestTally {
public:
    // One block's messages as they arrived (the 8-byte block header already taken off).
    void addBlock(const unsigned char* data, size_t size, std::map<std::string, long>& counts);

    struct Reader;

private:
    std::string readType(Reader& in);
    std::string methodName(const std::string& interfaceName, unsigned functionId) const;

    std::vector<std::string> m_types = std::vector<std::string>(256);
    std::string m_lastType;
};

} // namespace quvena::bench
