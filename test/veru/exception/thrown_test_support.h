#pragma once


#include "veru/exception/exception.h"
#include "veru/string/string.h"

#include <string>


namespace thrown_test
{


   // The text with any NUL bytes it holds, for comparing in test expectations.
   inline std::string text_of(const ::string & str)
   {

      return std::string(str.c_str(), (size_t) str.length());

   }


   // The status of the framework exception the call throws; success (0) when it throws none.
   // Any other exception passes through, so a test sees it as the failure it is.
   template < typename CALL >
   long long thrown_status(CALL && call)
   {

      try
      {

         call();

      }
      catch (const ::exception & exception)
      {

         return exception.m_estatus.as_i64();

      }

      return 0;

   }


   // The message of the framework exception the call throws; "(no exception)" when it throws none.
   template < typename CALL >
   std::string thrown_message(CALL && call)
   {

      try
      {

         call();

      }
      catch (const ::exception & exception)
      {

         return ::thrown_test::text_of(exception.m_strMessage);

      }

      return "(no exception)";

   }


} // namespace thrown_test
