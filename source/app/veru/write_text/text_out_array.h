#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/geometry/point_type.h"
#include "veru/geometry/rectangle_type.h"
#include "veru/matter/matter.h"
#include "veru/string/string.h"


namespace write_text
{


   class text_out;


   // The positioned runs of one text laid out in one font, rectangle and alignment (the array
   // itself holds the runs, in order), so that a control lays its text out again only when one
   // of them changed.
   class text_out_array :
      public ::pointer_array < ::write_text::text_out >,
      virtual public ::matter
   {
   public:


      ::string m_strText;
      // What the runs were laid out with (a control keeps the graphics' font); compared by
      // address only, never dereferenced.
      const void * m_pKey = nullptr;
      // A control resized or aligned anew after its first layout would keep the old lines.
      ::rectangle_i32 m_rectangle;
      int m_iAlign = 0;


      text_out_array();
      ~text_out_array() override;


      // The index of the first run that contains the point; -1 when none does.
      virtual long long hit_test(const ::point_type < int > & point);
      virtual bool is_for(const ::string & strText, const void * pKey);
      virtual bool is_for(const ::string & strText, const void * pKey, const ::rectangle_i32 & rectangle, int iAlign);


   };


} // namespace write_text
