#pragma once
// How the process's allocator treats large blocks.

namespace pw {

// From now on a block of 512 KB or more is mapped on its own and goes back to the system as
// soon as it is freed. Left alone, the C library raises that limit each time a larger block is
// freed, and the blocks below it then stay in its heaps (one per thread that allocates) once
// freed: a generation on several threads kept tens of megabytes that nothing used any more.
// Does nothing where the C library offers no such setting.
void MapLargeBlocksApart();

}  // namespace pw
