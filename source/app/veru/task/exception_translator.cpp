#include "veru/task/exception_translator.h"


exception_translator::~exception_translator() = default;


bool exception_translator::attach()
{

   if (m_bAttached)
   {

      return false;

   }

   m_bAttached = true;

   return true;

}


bool exception_translator::detach()
{

   if (!m_bAttached)
   {

      return false;

   }

   m_bAttached = false;

   return true;

}


::string exception_translator::translation_text()
{

   return {};

}


::string exception_translator::translation_details()
{

   return {};

}
