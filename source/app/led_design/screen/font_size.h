#pragma once


// A stored size and the rule through which every use of it passes; reading and copying
// keep the raw value, so a stored 3 stays 3 while it draws and writes as 5.
class FontSize
{
public:


   using RULE = int (*)(int);


   int m_iValue = 0;
   RULE m_rule = &identity;


   FontSize() = default;
   FontSize(int iValue) : m_iValue(iValue) {}
   FontSize(int iValue, RULE rule) : m_iValue(iValue), m_rule(rule) {}


   int bound() const { return m_rule(m_iValue); }

   // A copy takes the value and keeps its own rule.
   FontSize & operator = (const FontSize & fontsize) { m_iValue = fontsize.m_iValue; return *this; }
   FontSize(const FontSize & fontsize) = default;


   static int identity(int iValue) { return iValue; }


};


// The largest font size read from a file: as large as the largest cabinet.
constexpr int MAXIMUM_FONT_SIZE = 16384;


// 0 stays 0 (automatic), 1 to 4 and negative sizes become 5.
int bound_font_size_or_auto(int iValue);

// Below 5 becomes 5.
int bound_font_size(int iValue);
