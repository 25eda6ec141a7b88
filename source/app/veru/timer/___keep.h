#pragma once


// Holds a variable at a value for one scope and gives it its previous value back at the end.
template < typename TYPE >
class ___keep
{
public:


   TYPE m_tKeep;
   TYPE m_tSaved;
   TYPE * m_pt;
   bool m_bArmed;


   ___keep(TYPE * pt, const TYPE & tKeep) :
      m_tKeep(tKeep),
      m_tSaved(pt ? *pt : tKeep),
      m_pt(pt),
      m_bArmed(true)
   {

      if (m_pt)
      {

         *m_pt = m_tKeep;

      }

   }


   ~___keep()
   {

      if (!m_bArmed || !m_pt)
      {

         return;

      }

      *m_pt = m_tSaved;

      m_bArmed = false;

   }


   ___keep(const ___keep &) = delete;
   ___keep & operator = (const ___keep &) = delete;


};
