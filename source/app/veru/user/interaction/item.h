#pragma once


#include "veru/geometry/rectangle_type.h"
#include "veru/matter/matter.h"
#include "veru/user/interaction/item_identity.h"


namespace user { class item_base; }
namespace draw2d { class path; }


enum enum_item_flag : unsigned long long
{

   e_item_flag_double_click_as_click = 1,
   e_item_flag_ignore_double_click = 2,
   e_item_flag_tracked = 4,
   e_item_flag_stored_rectangle = 0x4000,

};


// A part of an interface element: its kind and, where it has one, its index.
class item :
   virtual public ::matter
{
public:


   ::enum_element m_eelement;
   long long m_iItem;
   // No constructor takes them, but the key compares them: they start alike, so equal kind and
   // index make equal keys.
   long long m_iIndex2 = 0;
   long long m_iIndex3 = 0;
   // e_item_flag_* bits; with e_item_flag_stored_rectangle the element converts m_rectangleStored itself.
   unsigned long long m_eitemflag = 0;
   // Where the item lies, in its element's client coordinates.
   ::rectangle_i32 m_rectangleStored{};
   // A shape a drawing routine built for the item once and keeps for its later draws.
   ::pointer < ::draw2d::path > m_ppath;


   explicit item(::enum_element eelement = ::e_element_none, long long iItem = -1);
   // The atom only tells this form apart; it is not kept.
   item(::enum_element eelement, const ::atom & atom);
   ~item() override;


   // What an item says to a holder that asks on its own behalf; no item says more.
   virtual bool item_flag(::user::item_base * pitembase, long long iPart);
   virtual ::string item_text(::user::item_base * pitembase, long long iPart);
   virtual long long item_number(::user::item_base * pitembase, long long iPart);
   virtual ::particle * item_object(::user::item_base * pitembase, long long iPart);


   // The type name followed by "(<kind>, item=<index>)".
   void copy_type_name(char * pszBuffer, long long iBufferSize) override;
   bool is_ok() override;


   ::item_identity identity() const;


   // Whether the item names a real part: any index, or a kind that is neither none nor the
   // plain item kind. A null item is not set.
   static bool is_set(const ::item * pitem);


};


// "e_element_none", "e_element_item", else "(enum_element=<value>)".
::string element_text(::enum_element eelement);
