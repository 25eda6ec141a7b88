#pragma once


// Closes the kernel handle the word holds and leaves INVALID_HANDLE_VALUE in it; a word
// holding 0 or INVALID_HANDLE_VALUE is left alone, so a second call is harmless.
void defer_close_handle(void * & hHandle);
