#include "veru/platform/text_item.h"

#include "veru/object/particle.h"
#include "veru/object/synchronous_lock.h"
#include "veru/platform/application.h"

#include <cstring>


text_item::text_item(::particle * pparticleOwner, const ::atom & atom) :
   m_pparticleOwner(pparticleOwner),
   m_atom(atom)
{

}


text_holder::~text_holder()
{

   destroy();

}


bool text_holder::is_set() const
{

   return ::is_set(m_ptextitem);

}


::text_item * text_holder::clone() const
{

   if (!is_set())
   {

      return nullptr;

   }

   auto ptextitem = new ::text_item(m_ptextitem->m_pparticleOwner, m_ptextitem->m_atom);

   ptextitem->m_str = m_ptextitem->m_str;

   return ptextitem;

}


::string & text_holder::get_text(::string & strResult)
{

   if (!is_set())
   {

      strResult.clear();

      return strResult;

   }

   if (m_ptextitem->m_bDirty)
   {

      m_ptextitem->m_bDirty = false;

      auto pparticleOwner = m_ptextitem->m_pparticleOwner;

      auto pcontext = ::is_set(pparticleOwner) ? pparticleOwner->m_pcontext : nullptr;

      if (::is_set(pcontext))
      {

         ::synchronous_lock lock(pparticleOwner->m_pmutex.m_pparticle);

         lock.lock();

         pcontext->fill_text_item(m_ptextitem, pparticleOwner);

      }
      else
      {

         m_ptextitem->m_str = ::text_item_default_text(m_ptextitem->m_atom);

      }

   }

   strResult = m_ptextitem->m_str;

   return strResult;

}


void text_holder::attach(::text_item * ptextitem)
{

   destroy();

   m_ptextitem = ptextitem;

}


void text_holder::destroy()
{

   if (!is_set())
   {

      m_ptextitem = nullptr;

      return;

   }

   delete m_ptextitem;

   m_ptextitem = nullptr;

}


::string text_item_default_text(const ::atom & atom)
{

   ::string str;

   atom.format_text(str);

   const char * psz = str.c_str();

   const char * pszCut = ::strstr(psz, "://");

   if (!pszCut)
   {

      return str;

   }

   pszCut += 3;

   for (int iStep = 0; iStep < 2; iStep++)
   {

      auto pszSlash = ::strchr(pszCut, '/');

      if (!pszSlash || pszSlash == pszCut)
      {

         break;

      }

      pszCut = pszSlash + 1;

   }

   return ::string(pszCut);

}
