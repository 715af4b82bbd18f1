// The heap policy jemalloc reads as the program starts. Four arenas serve
// every thread, so that memory one thread frees serves the others. Pages
// that stay free for a second go back to the system, given back by
// jemalloc's own threads: the memory of closed projects and removed clips
// leaves without the GUI thread's time. A thread keeps freed blocks of up
// to 4 kB for its next allocations, none larger: with a decoder's frame
// threads the program runs a hundred threads, and larger blocks kept by
// each would hold megabytes that no other thread can use.
extern "C" {
// NOLINTNEXTLINE: the name and type jemalloc looks up
const char* malloc_conf = "narenas:4,background_thread:true,dirty_decay_ms:1000,muzzy_decay_ms:0,tcache_max:4096";
}
