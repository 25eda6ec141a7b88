#include "veru/message/text.h"


namespace user
{


   text::~text() = default;


   bool text::_set_text(const ::scoped_string & scopedstr, const ::action_context & actioncontext)
   {

      ::string str(scopedstr);

      if (str == m_strText)
      {

         return true;

      }

      m_strText = str;

      on_text_change(actioncontext);

      return true;

   }


   void text::on_text_change(const ::action_context &)
   {

   }


} // namespace user
