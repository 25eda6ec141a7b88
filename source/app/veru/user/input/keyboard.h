#pragma once


#include "veru/collection/pair_map.h"
#include "veru/object/object.h"
#include "veru/user/input/enum_key.h"

#include <mutex>


namespace user { class key; }
namespace file { class path; }


namespace user
{


   // A keyboard: the table from platform key codes to the framework's keys (the platform
   // keyboard fills it and translates by it), and key translation handed on to the windowing
   // system's keyboard.
   class keyboard :
      virtual public ::object
   {
   public:


      ::pair_map < int, ::user::enum_key > m_mapVirtualKey;
      std::mutex m_mutexKeyboard;


      keyboard();
      ~keyboard() override;


      // The windowing system's keyboard answers, made through the factory on first use; 0
      // without a windowing system.
      virtual long long translate_key(long long iKey);
      virtual void set_virtual_key(int iVirtualKey, ::user::enum_key ekey);
      // Under the keyboard's lock; the common keyboard leaves the key as it is.
      virtual void translate_os_key_message(::user::key * pkey, unsigned long long wparam, long long lparam);
      // Layout descriptions are not read here: an empty file answers false, any other throws.
      virtual bool load_os_layout(const ::file::path & path);


   };


} // namespace user
