#pragma once

// X11 atoms for the few window properties Qt does not set for us. QUVENA_HAVE_XCB is defined
// where the X client library is there.
#if __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>
#define QUVENA_HAVE_XCB 1

#include <cstdlib>
#include <cstring>

namespace quvena::app {

// The atom of a name on the connection; XCB_ATOM_NONE when the server gives none.
inline xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

} // namespace quvena::app
#endif
