#include "veru/message/mouse.h"

#include "veru/user/interaction/interaction.h"
#include "veru/windowing/cursor.h"


namespace message
{


   mouse_base::mouse_base() = default;


   mouse_base::~mouse_base() = default;


   mouse::mouse() = default;


   mouse::~mouse() = default;


   ::enum_message mouse::message_id()
   {

      return m_emessage;

   }


   mouse & mouse::operator = (const mouse & mouse)
   {

      if (&mouse == this)
      {

         return *this;

      }

      m_pwindow = mouse.m_pwindow;

      m_pdispatchera = mouse.m_pdispatchera;

      m_pchannelRouting = mouse.m_pchannelRouting;

      m_oswindow = mouse.m_oswindow;

      m_iDispatcherIndex = mouse.m_iDispatcherIndex;

      m_actioncontext = mouse.m_actioncontext;

      m_bUpdateQuery = mouse.m_bUpdateQuery;

      m_point = mouse.m_point;

      m_pactivationtoken = mouse.m_pactivationtoken;

      m_iKeyState = mouse.m_iKeyState;

      m_pointClient = mouse.m_pointClient;

      m_pointScreen = mouse.m_pointScreen;

      m_pcursor = mouse.m_pcursor;

      m_puserinteractionTarget = mouse.m_puserinteractionTarget;

      return *this;

   }


   mouse_wheel::mouse_wheel() = default;


   mouse_wheel::~mouse_wheel() = default;


} // namespace message
