#pragma once


#include "veru/message/command.h"


// An element that shows a command: enable state, check and text, and the flags of the last changes.
class test_element :
   public ::user::command_update_target,
   public ::user::check,
   public ::user::text
{
public:


   bool m_bEnabled = false;
   unsigned long long m_uCheckFlags = 0;
   unsigned long long m_uTextFlags = 0;


   void enable(bool bEnable, const ::action_context &) override { m_bEnabled = bEnable; }
   void on_check_change(::data::check_change & change) override { m_uCheckFlags = change.m_pchange->m_pactioncontext->m_uFlags; }
   void on_text_change(::data::text_change & change) override { m_uTextFlags = change.m_pchange->m_pactioncontext->m_uFlags; }


};


inline ::pointer < ::message::command > new_command(const char * pszCommand, ::particle * pparticleSource = nullptr)
{

   return ::pointer < ::message::command >::adopt(new ::message::command(pszCommand, pparticleSource));

}
