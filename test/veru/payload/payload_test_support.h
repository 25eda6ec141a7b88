#pragma once


#include "veru/exception/exception.h"
#include "veru/payload/payload.h"

#include <string>


namespace payload_test
{


   inline std::string text_of(const ::string & str)
   {

      return std::string(str.c_str(), (size_t) str.length());

   }


   inline std::string text_of(const ::payload & payload)
   {

      return text_of(payload.get_string());

   }


   // The status of the exception the call throws; 0 when it throws none.
   template < typename CALL >
   long long thrown_status(CALL call)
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


   template < typename CALL >
   std::string thrown_message(CALL call)
   {

      try
      {

         call();

      }
      catch (const ::exception & exception)
      {

         return text_of(exception.m_strMessage);

      }

      return "(no exception)";

   }


} // namespace payload_test
