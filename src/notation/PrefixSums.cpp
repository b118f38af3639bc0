/*
 * Finds the element holding a total; the strict comparison passes over zero-valued ones.
 */
#include <notation/PrefixSums.h>

namespace quillon::notation
{

int PrefixSums::IndexHolding(int sum) const
{
    if (sum < 0)
    {
        return 0;
    }
    return m_values.FirstReaching([sum](int through) { return through > sum; });
}

} // namespace quillon::notation
