#include "veru/write_text/text_out_array.h"
#include "veru/write_text/text.h"


namespace write_text
{


   text_out_array::text_out_array() = default;


   text_out_array::~text_out_array() = default;


   long long text_out_array::hit_test(const ::point_type < int > & point)
   {

      const ::point_type < double > pointRun{ (double) point.x, (double) point.y };

      long long i = 0;

      for (auto & ptextout : *this)
      {

         if (ptextout && ptextout->hit_test(pointRun))
         {

            return i;

         }

         i++;

      }

      return -1;

   }


   bool text_out_array::is_for(const ::string & strText, const void * pKey)
   {

      return strText == m_strText && pKey == m_pKey;

   }


   bool text_out_array::is_for(const ::string & strText, const void * pKey, const ::rectangle_i32 & rectangle, int iAlign)
   {

      return is_for(strText, pKey) && rectangle == m_rectangle && iAlign == m_iAlign;

   }


} // namespace write_text
