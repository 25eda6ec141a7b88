#pragma once


#include "veru/string/string.h"


class action_context;


namespace user
{


   // A text value held as a property that tells its holder when it changes.
   class text
   {
   public:


      ::string m_strText;


      virtual ~text();


      // Answers whether the text was stored.
      bool _set_text(const ::scoped_string & scopedstr, const ::action_context & actioncontext);


      virtual void on_text_change(const ::action_context & actioncontext);


   };


} // namespace user
