#include "veru/menu/track_popup.h"
#include "veru/menu/menu.h"
#include "veru/platform/application.h"
#include "veru/user/interaction/interaction.h"


namespace menu
{


   track_popup::track_popup(::menu::menu * pmenu, ::user::interaction * pinteractionOwner, ::channel * pchannelNotify, const ::point_i32 & point, const ::rectangle_i32 & rectangle, int iFlags) :
      m_pmenu(pmenu),
      m_pinteractionOwner(pinteractionOwner),
      m_pchannelNotify(pchannelNotify),
      m_rectangle(rectangle),
      m_point(point),
      m_iFlags(iFlags)
   {

      initialize(pmenu);

   }


   track_popup::~track_popup()
   {

      m_pmenu.release();
      m_pinteractionOwner.release();
      m_pchannelNotify.release();
      m_functionOnFinished = {};

   }


   bool track_popup::track(const ::function < void() > & functionOnFinished)
   {

      m_functionOnFinished = functionOnFinished;

      if (!m_pcontext)
      {

         return false;

      }

      return m_pcontext->track_popup(this);

   }


} // namespace menu
