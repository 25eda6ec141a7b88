#pragma once


// Sets a variable for the scope and gives it back its earlier value when the scope ends.
template < typename TYPE >
class ___keep
{
public:


   TYPE & m_t;
   TYPE m_tPrevious;


   ___keep(TYPE & t, const TYPE & tScope) :
      m_t(t),
      m_tPrevious(t)
   {

      m_t = tScope;

   }


   ~___keep()
   {

      m_t = m_tPrevious;

   }


   ___keep(const ___keep &) = delete;
   ___keep & operator = (const ___keep &) = delete;


};
