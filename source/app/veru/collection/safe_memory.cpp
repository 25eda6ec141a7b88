#include "veru/collection/safe_memory.h"

#include "veru/exception/runtime_check_exception.h"
#include "veru/object/pointer.h"

#include <cerrno>
#include <cstring>


namespace
{

   constexpr int errno_invalid_argument = 22;
   constexpr int errno_out_of_range = 34;

   // 0 when the copy may go ahead, else the errno value that explains why not.
   int safe_memory_check(void * pDestination, unsigned long long uDestinationBytes, const void * pSource, unsigned long long uBytes)
   {

      if (::is_null(pDestination) || ::is_null(pSource))
      {

         return errno_invalid_argument;

      }

      if (uDestinationBytes < uBytes)
      {

         return errno_out_of_range;

      }

      return 0;

   }

} // namespace


void throw_safe_memory_failure(int iErrno, const char * pszOperation)
{

   errno = iErrno;

   ::error_code_array errorcodea;

   errorcodea.add(::error_code::from_errno(iErrno));

   throw ::runtime_check_exception(errorcodea, pszOperation);

}


void safe_memory_copy(void * pDestination, unsigned long long uDestinationBytes, const void * pSource, unsigned long long uBytes)
{

   if (uBytes == 0)
   {

      return;

   }

   int iErrno = safe_memory_check(pDestination, uDestinationBytes, pSource, uBytes);

   if (iErrno != 0)
   {

      // No partial result may be mistaken for the copy.
      if (::is_set(pDestination))
      {

         ::memset(pDestination, 0, uDestinationBytes);

      }

      ::throw_safe_memory_failure(iErrno, "safe_memory_copy");

   }

   ::memcpy(pDestination, pSource, uBytes);

}


void safe_memory_transfer(void * pDestination, unsigned long long uDestinationBytes, const void * pSource, unsigned long long uBytes)
{

   if (uBytes == 0)
   {

      return;

   }

   int iErrno = safe_memory_check(pDestination, uDestinationBytes, pSource, uBytes);

   if (iErrno != 0)
   {

      ::throw_safe_memory_failure(iErrno, "safe_memory_transfer");

   }

   ::memmove(pDestination, pSource, uBytes);

}
