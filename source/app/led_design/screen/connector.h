#pragma once


#include "veru/nanoui/in_place_edit.h"


class snake;


// A port or circuit marker of a screen layer that the user can rename on the canvas.
class connector :
   public ::nanoui::in_place_edit
{
public:


   ::string name;
   // 0: P on the data path, S on the power path; 1: R on the data path, s on the power path.
   unsigned char m_bSecondKind = 0;
   long long m_iNumber = -1;
   // Null once the layer is gone: the canvas keeps the marker it edits, and its editor may
   // commit after the layer was removed.
   ::snake * m_pdescription = nullptr;


   explicit connector(::snake * psnake) : m_pdescription(psnake) {}


   // The toolkit's item operations, by the marker's own names below.
   void on_edit_notify() override;
   void set_value(const ::payload & payload) override;
   ::string edit_text() override;
   void edit_rectangle(::rectangle_type < float > & rectangle, ::nanoui::in_place_edit_mapper * pmapper) override;

   void on_edited();
   void set_text(const ::scoped_string & scopedstr);
   ::string get_text();
   ::rectangle_type < float > get_edit_rectangle(::nanoui::in_place_edit_mapper * pmapper);
   // Selected on the canvas or with its editor open.
   bool is_edit_active() const { return m_iClickCount >= 0; }

   ::string default_name() const;


};


// A layer's markers of one kind, indexed by number - 1; counted, as the layer and its
// copies share none.
class connector_list :
   virtual public ::particle,
   public ::nanoui::in_place_edit_array
{
};
