// Every fuzz target records an allocation with the two frames nearest it.
//
// The address sanitizer keeps the stack of every allocation and release it records, once for each distinct
// stack, for the life of the process. Qt as the system installs it is built without frame pointers, and the
// quick unwinder takes whatever a Qt function left in that register for the frames above it: nearly every
// string Qt allocates then records a stack never seen before, and a run grows by kilobytes an input until it
// stops out of memory after a few hundred thousand. The two nearest frames (the allocator and its caller) are
// always read right. To see the whole stack of an allocation in a report, run the input again with
// ASAN_OPTIONS=fast_unwind_on_malloc=0 (the slow unwinder: right, at four times the processor time).
extern "C" const char *__asan_default_options() { return "malloc_context_size=2"; }
