#pragma once


#include "veru/object/particle.h"
#include "veru/object/pointer.h"
#include "veru/regular_expression/strsize_range.h"
#include "veru/string/string.h"


namespace regular_expression
{


   class regular_expression;


   // One match: a copy of the subject, the expression that matched and the group ranges.
   class result :
      virtual public ::particle
   {
   public:


      ::string m_strSubject;
      ::pointer < ::regular_expression::regular_expression > m_pregularexpression;
      ::strsize_range_array m_rangea;


      result();
      ~result() override;


      // Group slots of the match (capture groups + 1); the base has no engine: interface_only.
      virtual long long get_count();

      virtual bool matched();

      // The text of a group; the base has no engine: interface_only.
      virtual ::string get_match(long long iGroup);

      // The ranges, filled by the engine on first request.
      virtual ::strsize_range_array & get_ranges();

      virtual void update_ranges();


   };


} // namespace regular_expression
