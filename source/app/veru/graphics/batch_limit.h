#pragma once


// How many drawing calls the calling thread's graphics device interface gathers before it
// sends them: the former limit, or 0 when refused; 0 where the platform has no such batch.
int set_thread_drawing_batch_limit(int iLimit);
int thread_drawing_batch_limit();
