#include "veru/user/copydesk.h"

#include "veru/exception/interface_only.h"


namespace user
{


   copydesk::copydesk() = default;


   copydesk::~copydesk() = default;


   bool copydesk::set_plain_text(const ::string & str)
   {

      return _set_plain_text(str);

   }


   bool copydesk::get_plain_text(::string & str)
   {

      str.clear();

      if (_get_plain_text(str))
      {

         return true;

      }

      str.clear();

      return false;

   }


   bool copydesk::_set_plain_text(const ::string &)
   {

      throw ::interface_only();

   }


   bool copydesk::_get_plain_text(::string &)
   {

      throw ::interface_only();

   }


} // namespace user
