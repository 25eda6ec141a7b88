#include "veru/operating_system/summary.h"

#include "veru/exception/exception.h"


namespace operating_system
{


   summary::summary() = default;


   summary::~summary() = default;


   ::string & summary::text(int iText)
   {

      ::string * texts[TEXT_COUNT] =
      {
         &m_str1, &m_str2, &m_str3, &m_str4, &m_str5, &m_str6, &m_str7, &m_str8, &m_str9, &m_str10,
         &m_str11, &m_strSystem, &m_str13, &m_str14, &m_str15, &m_str16, &m_str17, &m_str18, &m_str19,
      };

      if (iText < 1 || iText > TEXT_COUNT)
      {

         throw ::exception(::error_bad_argument, "summary text out of range");

      }

      return *texts[iText - 1];

   }


} // namespace operating_system
