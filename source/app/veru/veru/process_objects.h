#pragma once


class matter;


// Objects that live until the very end of the process: the process root deletes them, in order,
// when it is destroyed. Made on the first call.
void add_process_object(::matter * pmatter);

// How many objects wait for the process's end.
long long process_object_count();
