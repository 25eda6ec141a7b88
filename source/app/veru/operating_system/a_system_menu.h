#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/string/string.h"


namespace operating_system
{


   // One entry of a window's system menu: the text shown and the window command it stands for.
   class a_system_menu_item :
      virtual public ::particle
   {
   public:


      ::string m_strLabel;
      ::string m_strCommand;


      a_system_menu_item(const ::scoped_string & scopedstrLabel, const ::scoped_string & scopedstrCommand);
      ~a_system_menu_item() override;


   };


   // The entries in the order they are shown; a separator is an entry without a label whose
   // command is "(separator)".
   class a_system_menu :
      public ::pointer_array < ::operating_system::a_system_menu_item >
   {
   public:


      a_system_menu();
      ~a_system_menu() override;


      void add_item(const ::scoped_string & scopedstrLabel, const ::scoped_string & scopedstrCommand);
      void add_separator();


   };


} // namespace operating_system
