#pragma once


#include "veru/object/particle.h"
#include "veru/string/string.h"

#include <cstdarg>
#include <string>
#include <vector>


namespace factory_test
{


   // Keeps each trace statement of the object as "<level> <text>".
   template < typename BASE >
   class trace_recorder :
      public BASE
   {
   public:


      std::vector < std::string > m_straTrace;


      void trace_format_va(int iLevel, const char * pszFormat, va_list arguments) override
      {

         ::string str;

         str.format_arguments(pszFormat, arguments);

         m_straTrace.push_back(std::to_string(iLevel) + " " + str.c_str());

      }


      long long count_of(const std::string & strLine) const
      {

         long long iCount = 0;

         for (auto & str : m_straTrace)
         {

            iCount += str == strLine;

         }

         return iCount;

      }


   };


} // namespace factory_test
