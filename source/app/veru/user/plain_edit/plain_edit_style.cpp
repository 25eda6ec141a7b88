#include "veru/user/plain_edit/plain_edit_style.h"
#include "veru/draw2d/brush.h"
#include "veru/draw2d/pen.h"
#include "veru/factory/construct.h"
#include "veru/user/interaction/interaction.h"
#include "veru/user/control/style_base.h"


namespace user
{


   namespace
   {


      constexpr long long PLAIN_EDIT_ELEMENT_TEXT = 0x40000009;


      ::color::color plain_edit_text_color(::user::interaction * pinteraction, ::user::style_base * pstyle, int iState)
      {

         unsigned int u = 0;

         pinteraction->get_style_color(pstyle, PLAIN_EDIT_ELEMENT_TEXT, iState, u);

         return ::user::style_base::color_of(u);

      }


   } // namespace


   plain_edit_style::plain_edit_style() = default;


   plain_edit_style::~plain_edit_style()
   {

      m_ppenCaret.release();
      m_pbrushText.release();
      m_pbrushTextNormal.release();
      m_pbrushTextSelected.release();
      m_pbrushTextEmpty.release();

   }


   void plain_edit_style::rebuild(::user::style_base * pstyle, ::user::interaction * pinteraction)
   {

      m_ppenCaret.release();
      m_pbrushText.release();
      m_pbrushTextNormal.release();
      m_pbrushTextSelected.release();
      m_pbrushTextEmpty.release();

      auto pfactory = pinteraction->factory_map();

      ::factory::__øconstruct(pinteraction, pfactory, m_ppenCaret);
      ::factory::__øconstruct(pinteraction, pfactory, m_pbrushText);
      ::factory::__øconstruct(pinteraction, pfactory, m_pbrushTextNormal);
      ::factory::__øconstruct(pinteraction, pfactory, m_pbrushTextSelected);
      ::factory::__øconstruct(pinteraction, pfactory, m_pbrushTextEmpty);

      auto color0 = plain_edit_text_color(pinteraction, pstyle, 0);

      m_ppenCaret->create_solid(1.0, color0);

      m_pbrushTextNormal->create_solid(color0);

      m_pbrushTextSelected->create_solid(plain_edit_text_color(pinteraction, pstyle, 1));

      m_pbrushTextEmpty->create_solid(plain_edit_text_color(pinteraction, pstyle, 16));

   }


} // namespace user
