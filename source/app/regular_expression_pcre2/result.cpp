#include "regular_expression_pcre2/result.h"

#include <pcre2.h>


namespace regular_expression_pcre2
{


   result::result()
   {

   }


   result::~result()
   {

      pcre2_match_data_free(m_pmatchdata);

   }


   long long result::get_count()
   {

      return m_iCount;

   }


   ::string result::get_match(long long iGroup)
   {

      if (!m_pmatchdata || iGroup < 0 || iGroup >= m_iCount)
      {

         return {};

      }

      auto povector = pcre2_get_ovector_pointer(m_pmatchdata);

      PCRE2_SIZE start = povector[2 * iGroup];

      PCRE2_SIZE end = povector[2 * iGroup + 1];

      if (start == PCRE2_UNSET && end == PCRE2_UNSET)
      {

         return {};

      }

      auto length = (PCRE2_SIZE) m_strSubject.length();

      start = start > length ? length : start;

      end = end > length ? length : end;

      if (end <= start)
      {

         return {};

      }

      return ::string(m_strSubject.m_begin + start, (long long) (end - start));

   }


   void result::update_ranges()
   {

      if (m_iCount <= 0 || m_rangea.get_count() >= m_iCount)
      {

         return;

      }

      m_rangea.set_size(m_iCount);

      auto povector = pcre2_get_ovector_pointer(m_pmatchdata);

      for (long long i = 0; i < m_iCount; i++)
      {

         auto & range = m_rangea.element_at(i);

         range.m_iStart = povector[2 * i] == PCRE2_UNSET ? -1 : (long long) povector[2 * i];

         range.m_iEnd = povector[2 * i + 1] == PCRE2_UNSET ? -1 : (long long) povector[2 * i + 1];

      }

   }


} // namespace regular_expression_pcre2
