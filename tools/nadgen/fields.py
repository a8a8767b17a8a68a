import re,sys
# Emits C++ rows for every scalar of the struct in a header: name, clause.
def fields(path, struct):
    s=open(path).read()
    body=s[s.index('struct %s {'%struct):]
    body=body[:body.index('\n};')]
    out=[]
    for line in body.split('\n')[1:]:
        m=re.match(r'\s*(int32_t|double|char|NA_EC3_1_Record|NA_EC3_8_Record)\s+(\w+)((?:\[\d+\])*);\s*(?://\s*(.*))?',line)
        if not m: continue
        t,n,dims,c=m.groups()
        if t=='char': continue
        dims=[int(d) for d in re.findall(r'\d+',dims)]
        out.append((t,n,dims,(c or '').replace('"','\\"')))
    return out
def emit(prefix, path, struct, var):
    for t,n,dims,c in fields(path,struct):
        if t.startswith('NA_EC3'): continue
        if not dims:
            print('ROW("%s", "%s", "%s", en.%s.%s, de.%s.%s);'%(prefix,n,c,var,n,var,n) if var else 'ROW("%s","%s","%s",en.%s,de.%s);'%(prefix,n,c,n,n))
        elif len(dims)==1:
            for i in range(dims[0]):
                print('ROW("%s", "%s[%d]", "%s", en.%s.%s[%d], de.%s.%s[%d]);'%(prefix,n,i,c,var,n,i,var,n,i))
        else:
            for i in range(dims[0]):
                for j in range(dims[1]):
                    print('ROW("%s", "%s[%d][%d]", "%s", en.%s.%s[%d][%d], de.%s.%s[%d][%d]);'%(prefix,n,i,j,c,var,n,i,j,var,n,i,j))
src='/work/main/src/annex/'
print('#define ROWS \\')
emit('EC2',src+'na_ec2_block.hpp','NA_EC2_Block','ec2')
emit('EC3-1',src+'na_ec3_block.hpp','NA_EC3_1_Record','ec3.ec3_1')
emit('EC3-8',src+'na_ec3_block.hpp','NA_EC3_8_Record','ec3.ec3_8')
emit('EC5',src+'na_ec5_block.hpp','NA_EC5_Block','ec5')
emit('EC6',src+'na_ec6_block.hpp','NA_EC6_Block','ec6')
emit('EC9',src+'na_ec9_block.hpp','NA_EC9_Block','ec9')
