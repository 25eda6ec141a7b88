#include "veru/operating_system/a_system_menu.h"


namespace operating_system
{


   a_system_menu_item::a_system_menu_item(const ::scoped_string & scopedstrLabel, const ::scoped_string & scopedstrCommand) :
      m_strLabel(scopedstrLabel),
      m_strCommand(scopedstrCommand)
   {

   }


   a_system_menu_item::~a_system_menu_item() = default;


   a_system_menu::a_system_menu() = default;


   a_system_menu::~a_system_menu() = default;


   void a_system_menu::add_item(const ::scoped_string & scopedstrLabel, const ::scoped_string & scopedstrCommand)
   {

      add(::pointer < ::operating_system::a_system_menu_item >::initialize_new(this, new ::operating_system::a_system_menu_item(scopedstrLabel, scopedstrCommand)));

   }


   void a_system_menu::add_separator()
   {

      add_item("", "(separator)");

   }


} // namespace operating_system
