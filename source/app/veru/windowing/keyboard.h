#pragma once


#include "veru/collection/pair_map.h"
#include "veru/object/object.h"
#include "veru/user/keyboard.h"
#include "veru/user/enum_key.h"

#include <mutex>


namespace user { class key; }
namespace file { class path; }


namespace windowing
{


   // The keyboard of the windowing service: it turns a key message's platform key code into
   // the framework's key code by the table the platform fills when the keyboard is made.
   class keyboard :
      virtual public ::user::keyboard
   {
   public:


      ::pair_map < int, ::user::enum_key > m_mapVirtualKey;
      std::mutex m_mutexKeyboard;


      keyboard();
      ~keyboard() override;


      // No key: the end of the forwarding.
      long long translate_key(long long iKey) override;
      virtual void set_virtual_key(int iVirtualKey, ::user::enum_key ekey);
      // Sets the key's framework code from its virtual key; an unknown key gets none.
      virtual void translate_os_key_message(::user::key * pkey, unsigned long long wparam, long long lparam);
      // Layout descriptions are not read here: an empty file answers false, any other throws.
      virtual bool load_os_layout(const ::file::path & path);


   };


} // namespace windowing
