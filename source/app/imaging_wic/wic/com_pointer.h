#pragma once


// Owns one COM reference; released when it goes or is replaced.
template < typename INTERFACE >
class com_pointer
{
public:


   INTERFACE * m_p = nullptr;


   com_pointer() = default;
   com_pointer(const com_pointer &) = delete;
   ~com_pointer() { release(); }


   com_pointer & operator = (const com_pointer &) = delete;


   void release()
   {

      if (m_p)
      {

         m_p->Release();

         m_p = nullptr;

      }

   }


   // For the out-argument of a call: any previous reference is released first.
   INTERFACE ** out() { release(); return &m_p; }
   INTERFACE * operator ->() const { return m_p; }
   INTERFACE * get() const { return m_p; }
   explicit operator bool() const { return m_p != nullptr; }


};
