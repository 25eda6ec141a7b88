#pragma once


#include "veru/regular_expression/result.h"


struct pcre2_real_match_data_8;


namespace regular_expression_pcre2
{


   class result :
      public ::regular_expression::result
   {
   public:


      ::pcre2_real_match_data_8 * m_pmatchdata = nullptr;
      // -1 after a failed match, else the offset pairs of the match data.
      long long m_iCount = -1;


      result();
      ~result() override;


      long long get_count() override;

      // The group's text, offsets clamped to the subject; an unset group gives the empty text.
      ::string get_match(long long iGroup) override;

      void update_ranges() override;


   };


} // namespace regular_expression_pcre2
