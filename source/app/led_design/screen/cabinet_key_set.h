#pragma once


#include <unordered_set>
#include <vector>


// Column in the high 16 bits, row in the low 16 bits.
inline unsigned int cabinet_key(int iColumn, int iRow)
{
   return ((unsigned int) iColumn << 16) | (unsigned int) iRow;
}


// Unique cabinet keys ((column << 16) | row). Iteration gives the most recently added key
// first, the order in which the excluded cabinets are written.
class cabinet_key_set
{
public:


   // False when the key was there already.
   bool add(unsigned int uKey);
   bool erase(unsigned int uKey);
   bool contains(unsigned int uKey) const { return m_setMember.contains(uKey); }
   long long get_count() const { return (long long) m_uaOrder.size(); }
   bool is_empty() const { return m_uaOrder.empty(); }
   void clear();

   auto begin() const { return m_uaOrder.rbegin(); }
   auto end() const { return m_uaOrder.rend(); }

   // The same keys, in whatever order they were added.
   bool operator == (const cabinet_key_set & set) const { return m_setMember == set.m_setMember; }


private:


   std::vector < unsigned int > m_uaOrder;
   std::unordered_set < unsigned int > m_setMember;


};
