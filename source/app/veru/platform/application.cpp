#include "veru/platform/application.h"

#include "veru/file/directory_system.h"
#include "veru/file/file_context.h"
#include "veru/menu/application_menu.h"
#include "veru/message_box/reified.h"
#include "veru/micro/user.h"
#include "veru/platform/defer_new_member.h"
#include "veru/platform/text_item.h"


namespace platform
{


   application::~application() = default;


   ::text_item * application::text_of(const ::atom & atom)
   {

      return new ::text_item(this, atom);

   }


   void application::fill_text_item(::text_item * ptextitem, ::particle * pparticleOwner)
   {

      ptextitem->m_str = ::text_item_default_text(ptextitem->m_atom);

   }


   void application::show_about_box(::user::activation_token * pactivationtoken)
   {

   }


   bool application::add_system_menu_items(::operating_system::a_system_menu *)
   {

      return false;

   }


   ::file_context * application::get_file_context()
   {

      return defer_new_member(this, m_pfilecontext);

   }


   ::directory_system * application::get_directory_system()
   {

      return defer_new_member(this, m_pdirectorysystem);

   }


   ::string application::title()
   {

      return {};

   }


   int application::on_system_main()
   {

      return 0;

   }


   ::application_menu * application::get_application_menu()
   {

      if (m_pmenu)
      {

         return m_pmenu;

      }

      defer_new_member(this, m_pmenu);

      m_pmenu->m_strName = title();

      m_pmenu->m_bPopup = true;

      return m_pmenu;

   }


   ::pointer < ::reified < ::message_box > > application::reify(::realizable < ::message_box > * prealizable)
   {

      return ::micro::system_user()->reify(prealizable);

   }


} // namespace platform
