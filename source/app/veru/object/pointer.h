#pragma once


class subparticle;
class particle;


// Any pointer-like value below this counts as null, so small handles and
// sentinels are never dereferenced.
constexpr unsigned long long NULL_POINTER_LIMIT = 0x10000;


template < typename T >
inline bool is_null(const T * p) { return (unsigned long long) p < NULL_POINTER_LIMIT; }


template < typename T >
inline bool is_set(const T * p) { return !::is_null(p); }


// Counted-part operations, out of line so that pointer<T> needs only a
// forward-declared subparticle (members of incomplete types stay possible).
void subparticle_add_reference(::subparticle * psubparticle);
long long subparticle_drop_reference(::subparticle * psubparticle) noexcept;
void subparticle_initialize(::subparticle * psubparticle, ::particle * pparticleOwner);


// Owns one reference to a framework object.
template < typename T >
class pointer
{
public:


   T * m_p = nullptr;
   ::subparticle * m_pparticle = nullptr;
   void * m_pextra = nullptr;


   pointer() = default;


   pointer(decltype(nullptr)) {}


   pointer(T * p)
   {

      if (::is_null(p))
      {

         return;

      }

      ::subparticle * psubparticle = p;

      ::subparticle_add_reference(psubparticle);

      m_p = p;

      m_pparticle = psubparticle;

   }


   // Works on the counted part alone, so a pointer to an incomplete type can be copied.
   pointer(const pointer & p)
   {

      if (::is_null(p.m_p))
      {

         return;

      }

      ::subparticle_add_reference(p.m_pparticle);

      m_p = p.m_p;

      m_pparticle = p.m_pparticle;

   }


   pointer(pointer && p) noexcept :
      m_p(p.m_p),
      m_pparticle(p.m_pparticle),
      m_pextra(p.m_pextra)
   {

      p.m_p = nullptr;

      p.m_pparticle = nullptr;

   }


   // Converting construction: a failed type check gives an empty pointer.
   template < typename T2 >
   pointer(const pointer < T2 > & p) :
      pointer(p.m_p ? dynamic_cast < T * >(p.m_p) : nullptr)
   {

   }


   template < typename T2 >
   pointer(pointer < T2 > && p)
   {

      move_assign(p);

   }


   ~pointer()
   {

      release();

   }


   // Takes over the reference of a freshly created object (count 1).
   static pointer adopt(T * p)
   {

      pointer pointer;

      if (::is_null(p))
      {

         return pointer;

      }

      pointer.m_p = p;

      pointer.m_pparticle = p;

      return pointer;

   }


   // How creators hand out new objects: initialize with the creator, then adopt.
   static pointer initialize_new(::particle * pparticleOwner, T * p)
   {

      if (::is_set(p))
      {

         ::subparticle_initialize(p, pparticleOwner);

      }

      return adopt(p);

   }


   pointer & assign(T * p)
   {

      if (::is_null(p))
      {

         release();

         return *this;

      }

      if (p == m_p)
      {

         return *this;

      }

      auto psubparticleOld = m_pparticle;

      ::subparticle * psubparticle = p;

      // The new reference comes before the old one goes: p may live only through it.
      ::subparticle_add_reference(psubparticle);

      m_p = p;

      m_pparticle = psubparticle;

      if (psubparticleOld)
      {

         ::subparticle_drop_reference(psubparticleOld);

      }

      return *this;

   }


   pointer & copy_assign(const pointer & p)
   {

      if (p.m_p == m_p)
      {

         return *this;

      }

      auto psubparticleOld = m_pparticle;

      if (p.m_pparticle)
      {

         ::subparticle_add_reference(p.m_pparticle);

         m_p = p.m_p;

         m_pparticle = p.m_pparticle;

      }
      else
      {

         m_p = nullptr;

         m_pparticle = nullptr;

      }

      if (psubparticleOld)
      {

         ::subparticle_drop_reference(psubparticleOld);

      }

      return *this;

   }


   pointer & move_assign(pointer & p)
   {

      if (p.m_p == m_p)
      {

         return *this;

      }

      auto psubparticleOld = m_pparticle;

      m_p = p.m_p;

      m_pparticle = p.m_pparticle;

      p.m_p = nullptr;

      p.m_pparticle = nullptr;

      if (psubparticleOld)
      {

         ::subparticle_drop_reference(psubparticleOld);

      }

      return *this;

   }


   // Converting move: the same object changes nothing; a failed check empties this pointer.
   template < typename T2 >
   pointer & move_assign(pointer < T2 > & p)
   {

      T * pCast = ::is_set(p.m_p) ? dynamic_cast < T * >(p.m_p) : nullptr;

      if (pCast && pCast == m_p)
      {

         return *this;

      }

      if (!pCast)
      {

         release();

         return *this;

      }

      auto psubparticleOld = m_pparticle;

      m_p = pCast;

      m_pparticle = p.m_pparticle;

      p.m_p = nullptr;

      p.m_pparticle = nullptr;

      if (psubparticleOld)
      {

         ::subparticle_drop_reference(psubparticleOld);

      }

      return *this;

   }


   pointer & operator = (T * p) { return assign(p); }

   pointer & operator = (decltype(nullptr)) { release(); return *this; }

   pointer & operator = (const pointer & p) { return copy_assign(p); }

   pointer & operator = (pointer && p) noexcept { return move_assign(p); }

   template < typename T2 >
   pointer & operator = (pointer < T2 > && p) { return move_assign(p); }

   template < typename T2 >
   pointer & operator = (const pointer < T2 > & p) { return assign(::is_set(p.m_p) ? dynamic_cast < T * >(p.m_p) : nullptr); }


   // -1 when empty, else the count after the drop (0: the object was destroyed).
   long long release() noexcept
   {

      if (::is_null(m_p))
      {

         return -1;

      }

      auto psubparticle = m_pparticle;

      // Emptied first: a destructor that reaches this pointer again sees it empty.
      m_p = nullptr;

      m_pparticle = nullptr;

      return ::subparticle_drop_reference(psubparticle);

   }


   bool is_null() const { return ::is_null(m_p); }

   bool is_set() const { return ::is_set(m_p); }

   explicit operator bool() const { return is_set(); }

   T * get() const { return m_p; }

   T * operator ->() const { return m_p; }

   T & operator *() const { return *m_p; }

   operator T * () const { return m_p; }


};


// Raw-variable release: empties the variable, then drops its reference.
long long release(::subparticle *& psubparticle) noexcept;


template < typename T >
long long release(T *& p) noexcept
{

   if (::is_null(p))
   {

      return -1;

   }

   ::subparticle * psubparticle = p;

   p = nullptr;

   return ::release(psubparticle);

}

