#pragma once


#include "veru/user/interaction/item_container_map.h"


namespace user
{


   class item_base;
   class veru_tool;
   class veru_content;


   // An element's items: one holder per item identity, the tool and content containers (made
   // on first need) and the two current items that the element classes set.
   class veru_container :
      virtual public ::item_container_map
   {
   public:


      ::pair_map < ::item_identity, ::pointer < ::user::item_base > > m_mapItemBase;
      ::pointer < ::user::veru_tool > m_ptool;
      ::pointer < ::user::veru_content > m_pcontent;
      ::pointer < ::item > m_pitemFirstCurrent;
      ::pointer < ::item > m_pitemSecondCurrent;


      veru_container();
      ~veru_container() override;


      // Element classes make their own holders here; null means a plain one.
      virtual ::pointer < ::user::item_base > create_item_base(::item * pitem);
      virtual void create_tool();
      virtual void create_content();
      // False while the current item points at nothing, even for an equal identity.
      virtual bool is_second_current_item(const ::item_identity & identity);
      virtual bool is_first_current(::item * pitem);
      virtual bool is_first_current_item(const ::item_identity & identity);
      virtual ::pointer < ::item > second_current_item();
      virtual ::pointer < ::item > first_current_item();
      // The content's marked item, into the caller's reference.
      virtual ::pointer < ::item > & content_query(::pointer < ::item > & pitem);
      // The holder of the item's identity (the empty identity without an item), made with its
      // record when missing.
      virtual ::user::item_base * get_item_base(::item * pitem);
      virtual bool is_content_item(::item * pitem);
      virtual void on_container_hook();
      // A new item of the kind in the tool; the client area's item gets index 0.
      virtual ::pointer < ::item > create_item(::enum_element eelement);
      virtual ::pointer < ::item > find_or_create_item(::enum_element eelement);
      // Null when the container has no item of the kind.
      virtual ::pointer < ::item > find_item(::enum_element eelement);


      ::user::veru_tool * tool();
      ::user::veru_content * content();


      long long finalize() override;


   protected:


      void defer_create_user_item(::user::item_base * pitembase);


   };


} // namespace user
