#pragma once
// A Lua state whose full userdata start on the platform's strictest alignment. Lua 5.1
// places a userdata's bytes right after its header, which on 64-bit systems leaves them
// 8 bytes off a 16-byte boundary; the binding builds its object records there, and they
// need 16. The state's allocator shifts every block so that the bytes after the header
// land on the boundary.

struct lua_State;

namespace ORN {

// A new Lua state with that allocator; null when memory is short.
lua_State* NewAlignedLuaState();

}  // namespace ORN
