#pragma once


#include "veru/object/object.h"
#include "veru/string/string.h"


namespace user
{


   // The clipboard service of a window; a windowing back-end supplies the native operations.
   class copydesk :
      virtual public ::object
   {
   public:


      copydesk();
      ~copydesk() override;


      bool set_plain_text(const ::string & str);
      // False when the clipboard holds no text (the text is then empty).
      bool get_plain_text(::string & str);


      // The native operations; the base has none and throws interface_only.
      virtual bool _set_plain_text(const ::string & str);
      virtual bool _get_plain_text(::string & str);


   };


} // namespace user
