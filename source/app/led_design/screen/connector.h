#pragma once


#include "led_design/widget/in_place_edit.h"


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
   ::snake * m_pdescription = nullptr;


   explicit connector(::snake * psnake) : m_pdescription(psnake) {}


   void on_edited() override;
   void set_text(const ::scoped_string & scopedstr) override;
   ::string get_text() override;
   ::nanoui::rectangle_f32 get_edit_rectangle(::nanoui::in_place_edit_mapper * pmapper) override;

   ::string default_name() const;


};
