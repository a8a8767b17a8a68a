# A file with only the oldest structure block.
read_fixture einwirk_2001.txt
dump model.txt
write rewritten.txt
