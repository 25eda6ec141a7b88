#pragma once


// Guarded block copies: they raise runtime_check_exception (with the errno value as an error
// code of kind 4) instead of overrunning. Sizes are in bytes.


// Copies uBytes when both blocks are set and the destination holds them; otherwise zero-fills
// the destination (when set), sets errno to 22 (a null block) or 34 (too small) and throws.
void safe_memory_copy(void * pDestination, unsigned long long uDestinationBytes, const void * pSource, unsigned long long uBytes);


// As safe_memory_copy, for overlapping blocks, and without zero-filling on failure.
void safe_memory_transfer(void * pDestination, unsigned long long uDestinationBytes, const void * pSource, unsigned long long uBytes);


// Sets errno and throws runtime_check_exception {errno kind, iErrno} with the given text.
[[noreturn]] void throw_safe_memory_failure(int iErrno, const char * pszOperation);
