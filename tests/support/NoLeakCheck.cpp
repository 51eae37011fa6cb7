// Linked into test programs that draw: see tests/CMakeLists.txt. The leak sanitizer asks
// this at exit; other builds never call it.
extern "C" int __lsan_is_turned_off() { return 1; }
